"""The one failure that the build reports: a source and what is wrong with it."""


class BuildError(Exception):
    def __init__(self, source, reason):
        super().__init__(f"{source}: {reason}")
        self.source = str(source)
        self.reason = reason

    def __reduce__(self):
        return BuildError, (self.source, self.reason)
