# ---- The release ----
#   make release   every artefact of the commit HEAD names, in release/,
#                  with SHA256SUMS (the builds in build-release/)
RELEASE ?= release
RELEASE_BUILD ?= $(BUILD)-release

.PHONY: release clean-release

release:
	bash mk/release.sh $(RELEASE) $(RELEASE_BUILD) $(JOBS)

clean-release:
	rm -rf $(RELEASE) $(RELEASE_BUILD)
