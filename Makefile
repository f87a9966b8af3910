# Thin wrapper around CMake: `make run` and `make test` work on a fresh
# Debian machine, installing what the build needs first.

BUILD   ?= build
JOBS    ?= $(shell nproc)
GEN     := -G Ninja
RELEASE := $(BUILD)/release
ASAN    := $(BUILD)/asan
FUZZ    := $(BUILD)/fuzz

# make fuzz: seconds per target, fuzzing processes per target, and which
# targets (empty: all of them).
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
FUZZ_TARGETS ?=

# Object files cached by ccache (where installed) are shared between checkouts.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
# Lets ccache cache the files compiled against the precompiled headers.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps fuzz-deps build asan fuzz run test test-release test-asan format format-check bench clean

all: build

deps:
	@tools/install-deps.sh

fuzz-deps:
	@tools/install-deps.sh fuzz

# No debug information in the release tree and only line tables in the
# sanitizer tree: both builds run on every CI machine, and debug information
# is a large share of their compile time.
$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) $(GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"

# The sanitizer tree: clang, the fuzz tree's compiler, so that a source
# clang refuses fails here rather than in `make fuzz`. Like the release
# tree it compiles in batches with the standard headers precompiled; the
# fuzz tree reads each source alone (cmake/Tavelon.cmake).
$(ASAN)/build.ninja:
	CC=clang-16 CXX=clang++-16 cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
	  -DTAVELON_SANITIZE=ON

# The fuzz tree: clang, every library instrumented for libFuzzer and built
# with AddressSanitizer and UndefinedBehaviorSanitizer. The g++ trees hold
# the warnings to -Werror; clang's own extra warnings do not stop fuzzing.
$(FUZZ)/build.ninja:
	CC=clang-16 CXX=clang++-16 cmake -S . -B $(FUZZ) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DTAVELON_FUZZ=ON -DTAVELON_WERROR=OFF

build: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

run: build
	TAVELON_LIBRARY=$(RELEASE)/library $(RELEASE)/src/app/tavelon

# A shard that hangs fails on its own after TEST_TIMEOUT seconds, its output
# naming the test it was in, rather than holding up the whole run.
TEST_TIMEOUT ?= 900

# Every test once: the test programs in shards and the fuzz replays, not
# the same tests again one by one (label `each`, for ctest -R).
CTEST = ctest -LE each -j $(JOBS) --timeout $(TEST_TIMEOUT) --output-on-failure --no-tests=error

test-release: build
	$(CTEST) --test-dir $(RELEASE)

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(CTEST) --test-dir $(ASAN)

# Every reader of outside input under libFuzzer, one target after the other
# (tools/fuzz.sh); fails on the first crash, leak, hang or memory blow-up.
# The program and the font demo are built too: then every source of src/ and
# tools/ is compiled here on its own, with only the headers it includes.
fuzz: fuzz-deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) --target fuzz_targets tavelon fontdemo -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_WORKERS=$(FUZZ_WORKERS) tools/fuzz.sh $(FUZZ) $(FUZZ_TARGETS)

# The whole tree keeps one style (.clang-format); a file clang-format would
# change fails the tests.
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

format:
	@git ls-files '*.cpp' '*.h' | xargs -P$(JOBS) -n20 clang-format -i

test: format-check test-release test-asan

# Pages through a long book with the text view (its layout, then a real
# window painting each page), reads with the book view page (opening books,
# page turns, a jump to the end, the footnote pane and the reader), moves through a list of 120,000 words and a
# tree of 50,000 nodes, types, pages and replaces in a 1 MB note in the
# text editor (seconds), saves other programs' files of 2.5, 5 and 10 MB
# after a key or a Replace All (minutes), converts 1, 5 and 20 MB
# through every converter
# code and notes file type (minutes), then builds the indexes of a synthetic
# 20-million-word library with our engine,
# SQLite FTS5 and Xapian and times the same queries on all three (minutes),
# the search page from Enter to its first screen of hits and its last hit,
# then the program's start-up and idle cost, and other programs reading a
# long selection of its notepad, on an X display (a virtual one when there
# is no desktop).
bench: build
	$(RELEASE)/bench/view_bench
	$(RELEASE)/bench/reading_bench
	$(RELEASE)/bench/list_bench
	$(RELEASE)/bench/chart_bench
	$(RELEASE)/bench/editor_bench
	$(RELEASE)/bench/editor_bench --bytes 5242880
	$(RELEASE)/bench/editor_bench --saves
	$(RELEASE)/bench/edit_bench
	$(RELEASE)/bench/convert_bench
	$(RELEASE)/bench/marks_bench
	$(RELEASE)/bench/filedlg_bench
	$(RELEASE)/bench/print_bench
	@test -x $(RELEASE)/bench/search_bench || { echo "search_bench was not built: run make deps"; exit 1; }
	$(RELEASE)/bench/search_bench
	$(RELEASE)/bench/search_page_bench
	for b in startup_bench selection_bench; do \
	  if [ -n "$$DISPLAY" ]; then $(RELEASE)/bench/$$b; \
	  else xvfb-run -a -s "-screen 0 1280x1024x24" $(RELEASE)/bench/$$b; fi || exit 1; \
	done

clean:
	rm -rf $(BUILD)
