# Two commands do everything on a fresh Debian/Ubuntu machine:
#   make run   installs what is missing, builds and starts the program
#   make test  installs what is missing, builds and runs every test headless
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench asan fuzz clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/xiangqi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bin/xiangqi_bench
	./$(BUILD)/bin/xiangqi_net_bench
	./$(BUILD)/bin/xiangqi_engine_bench
	./$(BUILD)/bin/xiangqi_library_bench
	./$(BUILD)/bin/xiangqi_art_bench
	./bench/startup.sh $(BUILD)

# The test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DXQ_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# The record reader, the network receive path, the scene reader with the position check and the
# PGN reader with the writer's round trip under libFuzzer, FUZZ_SECONDS each (clang).
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DXQ_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target record_fuzz receive_fuzz scene_fuzz pgn_fuzz
	mkdir -p build-fuzz/corpus/record build-fuzz/corpus/receive build-fuzz/corpus/scene build-fuzz/corpus/pgn
	cp fuzz/corpus/*.xq* build-fuzz/corpus/record/ && cp fuzz/corpus/receive/* build-fuzz/corpus/receive/
	cp fuzz/corpus/scene/* build-fuzz/corpus/scene/
	cp fuzz/corpus/pgn/* build-fuzz/corpus/pgn/
	./build-fuzz/bin/record_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 build-fuzz/corpus/record
	./build-fuzz/bin/receive_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 build-fuzz/corpus/receive
	./build-fuzz/bin/scene_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build-fuzz/corpus/scene
	./build-fuzz/bin/pgn_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -dict=fuzz/pgn.dict build-fuzz/corpus/pgn

clean:
	rm -rf $(BUILD) build-asan build-fuzz
