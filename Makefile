# Thin wrapper around CMake: `make run` and `make test` work on a fresh
# Debian machine, installing what the build needs first.

BUILD   ?= build
JOBS    ?= $(shell nproc)
GEN     := -G Ninja
RELEASE := $(BUILD)/release
ASAN    := $(BUILD)/asan

# Object files cached by ccache (where installed) are shared between checkouts.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: all deps build asan run test test-release test-asan format format-check bench clean

all: build

deps:
	@tools/install-deps.sh

# No debug information in the release tree and only line tables in the
# sanitizer tree: both builds run on every CI machine, and debug information
# is a large share of their compile time.
$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) $(GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DTAVELON_SANITIZE=ON

build: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

run: build
	TAVELON_LIBRARY=$(RELEASE)/library $(RELEASE)/src/app/tavelon

test-release: build
	ctest --test-dir $(RELEASE) -j $(JOBS) --output-on-failure --no-tests=error

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN) -j $(JOBS) --output-on-failure --no-tests=error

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
# text editor (seconds), converts 1, 5 and 20 MB through every converter
# code and notes file type (minutes), then builds the indexes of a synthetic
# 20-million-word library with our engine,
# SQLite FTS5 and Xapian and times the same queries on all three (minutes),
# the search page from Enter to its first screen of hits and its last hit,
# then the program's start-up and idle cost on an X display (a virtual one
# when there is no desktop).
bench: build
	$(RELEASE)/bench/view_bench
	$(RELEASE)/bench/reading_bench
	$(RELEASE)/bench/list_bench
	$(RELEASE)/bench/editor_bench
	$(RELEASE)/bench/edit_bench
	$(RELEASE)/bench/convert_bench
	@test -x $(RELEASE)/bench/search_bench || { echo "search_bench was not built: run make deps"; exit 1; }
	$(RELEASE)/bench/search_bench
	$(RELEASE)/bench/search_page_bench
	if [ -n "$$DISPLAY" ]; then $(RELEASE)/bench/startup_bench; \
	else xvfb-run -a -s "-screen 0 1280x1024x24" $(RELEASE)/bench/startup_bench; fi

clean:
	rm -rf $(BUILD)
