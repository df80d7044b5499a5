"""zorv-farm as a package: each module one part of the farm, in the order
they build on each other. The names of all of them are here too, so that
a test (or a tool) can reach any of them as zorvfarm.NAME."""

from .common import *  # noqa: F401,F403
from .frames import *  # noqa: F401,F403
from .scene import *  # noqa: F401,F403
from .jobdir import *  # noqa: F401,F403
from .sbatch import *  # noqa: F401,F403
from .slurm import *  # noqa: F401,F403
from .tasks import *  # noqa: F401,F403
from .planning import *  # noqa: F401,F403
from .engines import *  # noqa: F401,F403
from .commands import *  # noqa: F401,F403
