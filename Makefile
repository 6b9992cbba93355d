# The two commands a player or a developer needs: `make play` and `make test`.
# Both install missing Debian packages first (tools/install-deps.sh).

NPROC    := $(shell nproc)
BUILD    := build
SANITIZE := build-sanitize
FUZZ     := build-fuzz
HEADLESS := SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
FUZZ_SECONDS ?= 5
PREFIX   ?= /usr/local

.PHONY: all deps configure build test test-sanitize fuzz fuzz-smoke bench data play install clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(NPROC)

test: build
	cd $(BUILD) && $(HEADLESS) ctest -j $(NPROC) --output-on-failure

test-sanitize: deps
	@cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELL_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE) -j $(NPROC)
	cd $(SANITIZE) && $(HEADLESS) ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -j $(NPROC) --output-on-failure

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZELL_FUZZ=ON -DZELL_TESTS=OFF -DZELL_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(NPROC) --target fuzzers

# A short bounded run of every fuzz target, seeded from fuzz/corpus/<target>/ when present.
fuzz-smoke: fuzz
	@bash tools/fuzz-smoke.sh $(FUZZ)/fuzz $(FUZZ_SECONDS)

bench: build
	@cmake --build $(BUILD) -j $(NPROC) --target benchmarks
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && $(HEADLESS) "$$b"; done; true

# Lays out the program folder ($(BUILD)/run): committed data plus everything generated.
data: build
	@cmake --build $(BUILD) -j $(NPROC) --target gamedata

play: data
	cd $(BUILD)/run && exec ../zell

# The program folder in PREFIX/share/zell, the starter PREFIX/bin/zell, a desktop entry and icon.
install: data
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ)
