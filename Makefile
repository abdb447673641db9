# The set-up commands: `make play` builds and starts the game, `make test` builds and runs every
# test, once plainly and once under the address and undefined-behaviour sanitizers. `make fuzz` runs
# every fuzz target for FUZZ_SECONDS (60) each; `make soak` plays QUARTET_SOAK_GAMES (2000) whole
# games under the sanitizers.
NPROC := $(shell nproc)
RELEASE := build/release
ASAN := build/asan

.PHONY: play test bench deps release fuzz soak

deps:
	bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j$(NPROC)

play: release
	./$(RELEASE)/quartet

test: release
	cd $(RELEASE) && ctest --output-on-failure -j$(NPROC)
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTET_SANITIZE=ON
	cmake --build $(ASAN) -j$(NPROC) --target quartet_tests
	cd $(ASAN) && ctest --output-on-failure -j$(NPROC)

bench: release
	./$(RELEASE)/quartet_bench

fuzz: deps
	bash scripts/run-fuzz

QUARTET_SOAK_GAMES ?= 2000
soak: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTET_SANITIZE=ON
	cmake --build $(ASAN) -j$(NPROC) --target quartet_tests quartet
	QUARTET_SOAK_GAMES=$(QUARTET_SOAK_GAMES) ./$(ASAN)/quartet_tests --gtest_filter='SoakTest.*'
