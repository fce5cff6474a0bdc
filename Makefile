# Short commands over the CMake builds.  BUILD names the host build folder.
BUILD ?= build

# One job count for every build and test step: that of `make -jN`, or
# JOBS=N, or else the number of processors.  The steps of one target run
# in turn, each with that many jobs.
JOBS ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc))
export JOBS
.NOTPARALLEL:
# cmake_build FOLDER[,OPTIONS]: builds in FOLDER with JOBS jobs.  The make
# that CMake starts gets the count alone, not this make's job server.
cmake_build = MAKEFLAGS= cmake --build $(1) --parallel $(JOBS) $(2)
# require_tools WHAT,INSTALLER,NEEDS: stops, naming the Debian packages to
# install, when something in NEEDS (NEED=PACKAGE words) is missing.
require_tools = @sh mk/require_tools.sh "$(1)" $(2) $(3)

.PHONY: all
all: build

# The version, written once.
VERSION := $(shell cat VERSION)

# Each platform is a folder of shell/ named in shell/platforms.txt; its
# targets are in its platform.mk.  The one marked "host" is built in
# $(BUILD) (mk/host.mk), whose tests run the programs of every platform;
# the tests there that are another platform's carry its name as their
# label.
PLATFORMS := $(shell awk '/^[^\#]/ { print $$1 }' shell/platforms.txt)
HOST_PLATFORM := $(shell awk '/^[^\#]/ && $$2 == "host" { print $$1 }' shell/platforms.txt)
empty :=
OTHER_PLATFORM_LABELS := $(subst $(empty) $(empty),|,$(filter-out $(HOST_PLATFORM),$(PLATFORMS)))
include mk/host.mk
include $(foreach platform,$(PLATFORMS),shell/$(platform)/platform.mk)

# Every artefact of a release, from the builds of every platform.
include mk/release.mk
