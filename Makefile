# The two front-door commands are `make run` and `make test`; both set everything up first.
# `make run` installs and builds only what the player needs; tests and benchmarks are built by
# `make test` and `make bench`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
PREFIX     ?= /usr/local
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# The test bed's sound server: pipewire or pulseaudio; empty takes the one the machine has.
AUDIO      ?=
export AUDIO

# Make's own "Entering directory" lines and the "Built target" and "Automatic MOC" lines of every
# library tell a user nothing; a failed step still fails the command (pipefail).
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
MAKEFLAGS += --no-print-directory
BUILD_TOOL_ARGS = -- --no-print-directory
QUIET = sed -u -E '/(Built target|Automatic (MOC|RCC) for target) /d'

.PHONY: all configure build run test test-asan bench fuzz release package install format clean

all: build

# Configures only once (and again when CMAKE_ARGS are given); the build itself notices changed
# CMake files.
configure:
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || [ -n "$(CMAKE_ARGS)" ]; then \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null; fi

build:
	@scripts/install-deps run
	@$(MAKE) configure
	@cmake --build $(BUILD) -j $(JOBS) --target plinkora plk_resources $(BUILD_TOOL_ARGS) \
	  | $(QUIET)

run: build
	@$(BUILD)/bin/plinkora

# The tests need packages that the player does not: configure again so that CMake finds them.
test:
	@scripts/install-deps test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) $(BUILD_TOOL_ARGS) | $(QUIET)
	scripts/testbed ctest --test-dir $(BUILD) --output-on-failure -j 2

# The sanitizer run leaves libav's plugin out of GStreamer's registry: its thousand elements take
# GLib past 2048 quarks, and GLib then drops its first block of quarks on purpose, which the leak
# check reports without a stack to suppress it by (GLib has no frame pointers). The AAC tests skip
# there as on a machine without libav; the ordinary run covers them.
GST_WITHOUT_LIBAV = gstreamer:gst-plugins-base:gst-plugins-good:gst-plugins-bad:gst-plugins-ugly
test-asan:
	@scripts/install-deps test
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPLINKORA_SANITIZE=ON -DPLINKORA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) $(BUILD_TOOL_ARGS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  GST_PLUGIN_LOADING_WHITELIST=$(GST_WITHOUT_LIBAV) GST_REGISTRY=$(CURDIR)/$(ASAN_BUILD)/gst-registry.bin \
	  scripts/testbed ctest --test-dir $(ASAN_BUILD) --output-on-failure -j 2

bench:
	@scripts/install-deps bench
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target all plk_benchmarks $(BUILD_TOOL_ARGS) | $(QUIET)
	scripts/testbed bench/run-all $(BUILD)

# libFuzzer targets, built apart with clang; each runs FUZZ_SECONDS and a crash fails the run.
fuzz:
	@scripts/install-deps fuzz
	@cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) $(BUILD_TOOL_ARGS)
	fuzz/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# What users install is a stripped Release build of the program alone (no tests, no benchmarks),
# with the hardening Debian builds its packages with.
release:
	@scripts/install-deps run
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DPLINKORA_TESTS=OFF -DPLINKORA_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
	  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

# plinkora_<version>_amd64.deb in this folder.
package: release
	@scripts/install-deps package
	@rm -f $(RELEASE_BUILD)/plinkora_*.deb
	@cd $(RELEASE_BUILD) && cpack -G DEB >/dev/null
	@cp $(RELEASE_BUILD)/plinkora_*.deb .
	@echo "Made $$(ls plinkora_*.deb)"

install: release
	cmake --install $(RELEASE_BUILD) --strip --prefix $(PREFIX)

format:
	@scripts/install-deps format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD) plinkora_*.deb
