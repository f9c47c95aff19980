#!/usr/bin/env bash
# Every Chinese text the window shows goes through Qt's translation: a string literal holding
# Chinese must stand inside tr(), QCoreApplication::translate() or QT_TRANSLATE_NOOP(), a string
# continued on the next line included. Texts that stay Chinese in every language (the move
# notation, result words, record and desktop files, what goes over the wire, folder names, piece
# glyphs) are marked: a comment saying they "stay Chinese" covers its own line and the lines after it
# up to the next blank line. The notation, record and board code is Chinese by nature and not
# looked at. Comments are ignored. Fails with the offending lines.
set -u
src="${1:?usage: untranslated_texts.sh SRC_DIR}"
found=$(find "$src/app" "$src/play" "$src/engine" "$src/library" "$src/net" "$src/graph" \
            -name '*.cpp' -o -name '*.h' | sort | xargs perl -CSD -ne '
    BEGIN { $exempt = 0; $open = 0; }
    if (eof) { $exempt = 0; }
    $exempt = 1 if /\bstays? Chinese\b/;
    $exempt = 0 if /^\s*$/;
    (my $code = $_) =~ s{^\s*//.*}{};
    $code =~ s{\s//\s.*$}{};
    my $translated = $code =~ /\b(tr|translate|QT_TRANSLATE_NOOP|QT_TR_NOOP)\s*\(/;
    my $continued = $open && $code =~ /^\s*(u8|u)?"/;
    if (!$exempt && !$translated && !$continued && $code =~ /"[^"]*\p{Han}[^"]*"/) {
        print "$ARGV:$.: $_";
    }
    # A call whose text goes on to the next line: the line ends inside its parentheses.
    $open = ($translated || $continued) && $code !~ /\)\s*[;,]?\s*$/;
    close ARGV if eof;
')
if [ -n "$found" ]; then
    echo "Chinese texts outside the translation:"
    echo "$found"
    exit 1
fi
echo "every Chinese text in $src goes through the translation"
