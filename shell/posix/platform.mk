# ---- POSIX: the programs for Linux, natively and for other CPUs ----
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
	$(call cmake_build,$(BUILD),--target binglyph glyphbin)

# Everything but the large files and the Windows programs' cases, which
# `make test-windows` runs in this same build folder.
test: build
	cd $(BUILD) && ctest --output-on-failure --parallel $(JOBS) -LE 'large|windows'
	@sh tests/skip_reasons.sh $(BUILD)

# The same tests on a build without any vector code.
test-portable:
	$(MAKE) test BUILD=$(PORTABLE_BUILD) CMAKE_OPTIONS=-DGLYPH_PORTABLE_ONLY=ON

# The kernel benchmarks and the whole-process comparison; without Google
# Benchmark, says what to install and fails.
bench: programs
	sh bench/kernels.sh $(BUILD) $(JOBS)
	sh shell/posix/bench.sh $(BUILD)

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
# install again, and build the .deb and .tar.gz packages in $(BUILD).
PREFIX ?= /usr/local

.PHONY: install uninstall package

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# What the last install from $(BUILD) listed in its manifest, given the
# same PREFIX and DESTDIR.
uninstall:
	sh shell/posix/uninstall.sh $(BUILD)/install_manifest.txt "$(PREFIX)" "$(DESTDIR)"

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

# ---- Builds for other CPUs ----
# make cross ARCH=aarch64|s390x|i386 builds the programs and the test
# programs in $(BUILD)-$(ARCH) with shell/posix/toolchain-$(ARCH).cmake;
# make test-cross ARCH=... runs their tests (aarch64 and s390x under
# qemu-user).  Without ARCH, both do all three in turn.
CROSS_ARCHS := aarch64 s390x i386

# What each CPU's programs need (the release builds them too): clang with
# the target's binutils and C++ library, or for i386 the 32-bit libraries
# of g++-multilib.  Its test programs also need GoogleTest's sources and,
# for the emulated CPUs, qemu, which runs them as they are built.
CROSS_TOOLS_aarch64 := cmake=cmake clang++=clang aarch64-linux-gnu-ld=binutils-aarch64-linux-gnu \
  /usr/lib/gcc-cross/aarch64-linux-gnu/*/libstdc++.a=libstdc++-12-dev-arm64-cross
CROSS_TOOLS_s390x := cmake=cmake clang++=clang s390x-linux-gnu-ld=binutils-s390x-linux-gnu \
  /usr/lib/gcc-cross/s390x-linux-gnu/*/libstdc++.a=libstdc++-12-dev-s390x-cross
CROSS_TOOLS_i386 := cmake=cmake g++=g++ /usr/lib/gcc/*/*/32/libstdc++.a=g++-multilib
CROSS_TEST_TOOLS_aarch64 := qemu-aarch64=qemu-user
CROSS_TEST_TOOLS_s390x := qemu-s390x=qemu-user
CROSS_TEST_TOOLS := /usr/src/googletest/CMakeLists.txt=googletest

.PHONY: cross test-cross test-cross-large clean-cross

clean-cross:
	rm -rf $(foreach arch,$(CROSS_ARCHS),$(BUILD)-$(arch))

ifeq ($(ARCH),)
cross: $(addprefix cross-,$(CROSS_ARCHS))
test-cross: $(addprefix test-cross-,$(CROSS_ARCHS))
test-cross-large: $(addprefix test-cross-large-,$(CROSS_ARCHS))
cross-%:
	$(MAKE) cross ARCH=$*
test-cross-%:
	$(MAKE) test-cross ARCH=$*
test-cross-large-%:
	$(MAKE) test-cross-large ARCH=$*
else ifeq ($(filter $(ARCH),$(CROSS_ARCHS)),)
# Only these targets refuse another ARCH: the variable may come from the
# environment, and the other targets do not use it.
cross test-cross test-cross-large:
	@echo "ARCH=$(ARCH): the builds for other CPUs are $(CROSS_ARCHS)" >&2; exit 1
else
CROSS_BUILD := $(BUILD)-$(ARCH)

.PHONY: tools-cross
tools-cross:
	$(call require_tools,make cross ARCH=$(ARCH),shell/posix/ci_cross.sh,$(CROSS_TOOLS_$(ARCH)) \
	  $(CROSS_TEST_TOOLS_$(ARCH)) $(CROSS_TEST_TOOLS))

$(CROSS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(CROSS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=shell/posix/toolchain-$(ARCH).cmake $(CMAKE_OPTIONS)

cross: tools-cross $(CROSS_BUILD)/CMakeCache.txt
	$(call cmake_build,$(CROSS_BUILD))

# Everything but the large test and the tests that cannot run in a build
# for another CPU (their label and why: shell/posix/cross_tests.cmake); the
# tests of the programs are those of $(BUILD) (shell/posix/cross_cases.txt).
test-cross: cross build
	bash shell/posix/run_cross_tests.sh $(BUILD) $(CROSS_BUILD) $(JOBS)

# Files past 4 GiB through the programs of that build (needs 11 GiB free).
test-cross-large: cross
	cd $(CROSS_BUILD) && ctest --output-on-failure -L large -LE not_cross
endif
