# Shortcuts for the scripts the README names.
.PHONY: play test build bench clean

play:
	bash scripts/play

test:
	bash scripts/test

build:
	bash scripts/build

bench: build
	bash scripts/bench build/$${PRESET:-release}

clean:
	rm -rf build
