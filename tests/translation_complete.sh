#!/usr/bin/env bash
# The English translation is complete and sound: the texts found in the sources now (by lupdate,
# into a scratch copy of the .ts) all have a finished translation; no translation holds Chinese;
# each keeps its source's %1..%9 placeholders and its one access key.
#   translation_complete.sh LUPDATE SRC_DIR TS_FILE
set -u
lupdate="${1:?usage: translation_complete.sh LUPDATE SRC_DIR TS_FILE}"
src="${2:?}"
ts="${3:?}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$ts" "$scratch/check.ts"
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h "$src" -ts "$scratch/check.ts" \
    >"$scratch/lupdate.log" 2>&1 || { cat "$scratch/lupdate.log"; exit 1; }
perl -CSD -0777 -ne '
    my $bad = 0;
    my %entity = (lt => "<", gt => ">", amp => "&", quot => "\"", apos => "\x27");
    sub text { my $t = shift; $t =~ s/&(lt|gt|amp|quot|apos);/$entity{$1}/g; return $t; }
    while (/<context>\s*<name>([^<]*)<\/name>(.*?)<\/context>/gs) {
        my ($context, $body) = ($1, $2);
        while ($body =~ /<message>(.*?)<\/message>/gs) {
            my $m = $1;
            my ($source) = $m =~ /<source>(.*?)<\/source>/s;
            my ($attrs, $english) = $m =~ /<translation([^>]*)>(.*?)<\/translation>/s;
            ($attrs) = $m =~ /<translation([^>]*)\/>/s unless defined $attrs;
            $source = text($source);
            $english = defined $english ? text($english) : "";
            my @faults;
            push @faults, "not translated" if $attrs =~ /unfinished/ || $english eq "";
            push @faults, "Chinese left" if $english =~ /\p{Han}/;
            my $marks = sub { join ",", sort($_[0] =~ /%(\d)/g) };
            push @faults, "placeholders differ"
                if $english ne "" && $marks->($source) ne $marks->($english);
            my $keys = sub { my $t = shift; $t =~ s/&&//g; scalar(() = $t =~ /&(?=\S)/g) };
            push @faults, "access keys differ"
                if $english ne "" && $keys->($source) != $keys->($english);
            next unless @faults;
            print "$context \"$source\": ", join("; ", @faults), "\n";
            $bad = 1;
        }
    }
    exit $bad;
' "$scratch/check.ts" || { echo "the English translation needs work (see above)"; exit 1; }
echo "every text of the sources has a sound English translation"
