# SPDX-License-Identifier: Zlib
# make mutants: plants the slips of tests/mutants/slips.txt one at a time in
# a copy of the tree (build/mutants/src), builds it (Debug, without
# sanitizers, in build/mutants/build, where only what a slip touches is
# built again; Windows code also cross-built, its tests run under Wine),
# runs the tests named for each, and prints which slips the tests catch,
# the score and how long it took (tens of minutes). Not part of make test.
#   MUTANTS_ONLY=REGEX    only the slips whose "file: text" matches
#   make mutants-check    only whether every slip still applies to the tree
MUTANTS := build/mutants
MUTANTS_LIST := tests/mutants/slips.txt

.PHONY: mutants mutants-check

mutants: deps-test
	sh scripts/mutants.sh $(MUTANTS_LIST) $(MUTANTS) $(JOBS)

mutants-check:
	MUTANTS_DRY=1 sh scripts/mutants.sh $(MUTANTS_LIST) $(MUTANTS) $(JOBS)
