# ---- The host's build: the programs and their tests, in $(BUILD) ----
# The host platform is the one marked in shell/platforms.txt; its build
# needs no toolchain file, and its tests run the programs of every
# platform (the other platforms' targets run theirs from $(BUILD)).
SAMPLE := samples/greeting.bin
DEMO := $(BUILD)/demo
PORTABLE_BUILD ?= $(BUILD)-portable

.PHONY: build programs test test-portable bench demo clean

# A new build folder is configured for a release build.  CMAKE_OPTIONS, when
# given, are applied to an existing build folder too (and stay there until
# other values are given).
ifneq ($(strip $(CMAKE_OPTIONS)),)
.PHONY: $(BUILD)/CMakeCache.txt
endif
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(if $(wildcard $@),,-DCMAKE_BUILD_TYPE=Release) $(CMAKE_OPTIONS)

build: $(BUILD)/CMakeCache.txt
	$(call cmake_build,$(BUILD))

programs: $(BUILD)/CMakeCache.txt
	$(call cmake_build,$(BUILD),--target glyph_programs)

# Everything but the large files and the tests labelled with another
# platform's name, which that platform's own targets run in this same
# build folder.
test: build
	cd $(BUILD) && ctest --output-on-failure --parallel $(JOBS) -LE 'large|$(OTHER_PLATFORM_LABELS)'
	@sh tests/skip_reasons.sh $(BUILD)

# The same tests on a build without any vector code.
test-portable:
	$(MAKE) test BUILD=$(PORTABLE_BUILD) CMAKE_OPTIONS=-DGLYPH_PORTABLE_ONLY=ON

# The kernel benchmarks and the whole-process comparison; without Google
# Benchmark, says what to install and fails.
bench: programs
	sh bench/kernels.sh $(BUILD) $(JOBS)
	sh shell/$(HOST_PLATFORM)/bench.sh $(BUILD)

demo: programs
	@rm -rf $(DEMO) && mkdir -p $(DEMO)
	@echo "== binglyph $(SAMPLE) $(DEMO)/greeting.txt"
	@$(BUILD)/binglyph $(SAMPLE) $(DEMO)/greeting.txt
	@echo "== glyphbin $(DEMO)/greeting.txt $(DEMO)/greeting.out"
	@$(BUILD)/glyphbin $(DEMO)/greeting.txt $(DEMO)/greeting.out
	@sh tests/same_with_fill.sh $(SAMPLE) $(DEMO)/greeting.out

clean:
	rm -rf $(BUILD) $(PORTABLE_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)

# Install under PREFIX (staged below DESTDIR when it is set), remove that
# install again, and build the host platform's packages in $(BUILD).
PREFIX ?= /usr/local

.PHONY: install uninstall package

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# What the last install from $(BUILD) listed in its manifest, given the
# same PREFIX and DESTDIR.
uninstall:
	sh shell/$(HOST_PLATFORM)/uninstall.sh $(BUILD)/install_manifest.txt "$(PREFIX)" "$(DESTDIR)"

# The package target of the build folder packages what is built.
package: programs
	$(call cmake_build,$(BUILD),--target package)

# ---- Sanitizers, fuzzing and files past 4 GiB ----
SANITIZE_BUILD ?= $(BUILD)-sanitize
FUZZ_BUILD ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 60
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all

.PHONY: test-sanitize test-large fuzz

# The whole suite on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; the first finding ends the run that made it.
test-sanitize:
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	$(MAKE) test BUILD=$(SANITIZE_BUILD) \
	  CMAKE_OPTIONS='-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)"'

# Files past 4 GiB through both programs (needs 11 GiB free in $(BUILD)).
test-large: build
	cd $(BUILD) && ctest --output-on-failure -L large

# The libFuzzer targets, built with clang into their own folder with small
# stream buffers, each run for FUZZ_SECONDS from the seeds in tests/.
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DGLYPH_FUZZERS=ON -DBUILD_TESTING=OFF -DGLYPH_BUFFER_KIB=1
	$(call cmake_build,$(FUZZ_BUILD),--target encode_fuzzer decode_fuzzer)
	sh fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

