"""A Slurm cluster of three nodes on this machine for the farm tests: one
temporary folder holds its configuration, state, spool, logs and pid files;
slurmctld and three slurmd run in the foreground as children of the test
and are stopped by their process ids, also when a test fails. Traffic stays
on loopback; authentication is auth/none (nothing leaves the machine)."""

import ctypes
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

NODES = ("n1", "n2", "n3")
CPUS = 2
SAFETY_LIMIT = 120.0  # seconds: only a net against a hang, never a measure


def end_with_parent():
    """In the daemon before exec: SIGTERM when the test dies, even by SIGKILL
    (a ctest time-out), so that no daemon outlives it."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM, 0, 0, 0)  # PR_SET_PDEATHSIG


def free_ports(count):
    socks, ports = [], []
    for _ in range(count):
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        socks.append(s)
        ports.append(s.getsockname()[1])
    for s in socks:
        s.close()
    return ports


def wait_until(what, condition, limit=SAFETY_LIMIT, poll=0.2):
    """Polls condition() until it holds; fails (naming what) past the limit."""
    end = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited %d s in vain for %s" % (limit, what))
        time.sleep(poll)


# The node that sees a folder of its own: its slurmd (and so its tasks) runs
# in a mount namespace of its own, where `shared` (which the other nodes and
# the test see) shows what the test puts in `private` instead: a node that
# holds stale copies, or misses files, as a node with its own disk does.
ODD_NODE = "n3"


class Cluster:
    def __init__(self, max_array_size=None, max_job_count=None):
        """max_array_size, max_job_count: the cluster's MaxArraySize and
        MaxJobCount (Slurm's defaults without)."""
        self.max_array_size = max_array_size
        self.max_job_count = max_job_count
        self.dir = tempfile.mkdtemp(prefix="zorv-slurm-")
        self.procs = []
        self.env = dict(os.environ, SLURM_CONF=os.path.join(self.dir, "slurm.conf"))
        self.shared = os.path.join(self.dir, "shared")
        self.private = os.path.join(self.dir, "private")

    def conf(self):
        host = socket.gethostname()
        ctl, *node_ports = free_ports(1 + len(NODES))
        d = self.dir
        lines = [
            "ClusterName=zorvtest", "SlurmctldHost=%s(127.0.0.1)" % host,
            "SlurmUser=root", "SlurmdUser=root", "SlurmctldPort=%d" % ctl,
            "AuthType=auth/none", "CredType=cred/none",
            "StateSaveLocation=%s/state" % d, "SlurmdSpoolDir=%s/spool/%%n" % d,
            "SlurmctldPidFile=%s/slurmctld.pid" % d, "SlurmdPidFile=%s/slurmd-%%n.pid" % d,
            "SlurmctldLogFile=%s/slurmctld.log" % d, "SlurmdLogFile=%s/slurmd-%%n.log" % d,
            "ProctrackType=proctrack/linuxproc", "TaskPlugin=task/none",
            "JobAcctGatherType=jobacct_gather/none", "AccountingStorageType=accounting_storage/none",
            "JobCompType=jobcomp/none", "MpiDefault=none", "SwitchType=switch/none",
            "SelectType=select/cons_tres", "SelectTypeParameters=CR_Core",
            "SchedulerParameters=sched_interval=1", "SlurmdParameters=config_overrides",
            "ReturnToService=2", "JobRequeue=1", "MinJobAge=600", "KillWait=5",
        ] + (["MaxArraySize=%d" % self.max_array_size] if self.max_array_size else []) + (
            ["MaxJobCount=%d" % self.max_job_count] if self.max_job_count else [])
        for name, port in zip(NODES, node_ports):
            lines.append("NodeName=%s NodeHostname=%s NodeAddr=127.0.0.1 Port=%d CPUs=%d RealMemory=1000"
                         % (name, host, port, CPUS))
        lines.append("PartitionName=farm Nodes=%s Default=YES MaxTime=INFINITE State=UP" % ",".join(NODES))
        with open(os.path.join(d, "slurm.conf"), "w") as f:
            f.write("\n".join(lines) + "\n")

    def start(self, node_cpus=None, nodes=True):
        """node_cpus: a set of CPUs for each node's slurmd and its tasks (a
        benchmark gives each node cores of its own, as real nodes have).
        nodes=False: the controller alone (jobs are queued, none runs)."""
        for sub in ["state", "spool", "shared", "private"] + ["spool/" + n for n in NODES]:
            os.makedirs(os.path.join(self.dir, sub), exist_ok=True)
        self.conf()
        conf = self.env["SLURM_CONF"]
        self.spawn(["slurmctld", "-D", "-i", "-f", conf], "slurmctld.out")
        if not nodes:
            wait_until("the controller", lambda: self.run("scontrol", "ping").stdout.count("UP") == 1)
            return
        for k, n in enumerate(NODES):
            cmd = ["slurmd", "-D", "-f", conf, "-N", n]
            if n == ODD_NODE:
                # unshare makes the new namespace's mounts private: the bind
                # mount is this node's alone.
                cmd = ["unshare", "--mount", "sh", "-c", 'mount --bind "$0" "$1" && shift && exec "$@"',
                       self.private, self.shared] + cmd
            self.spawn(cmd, "slurmd-%s.out" % n, node_cpus[k] if node_cpus else None)
        wait_until("three idle nodes", lambda: self.idle_nodes() == len(NODES))

    def spawn(self, cmd, log, cpus=None):
        def before_exec():
            end_with_parent()
            if cpus:
                os.sched_setaffinity(0, cpus)
        out = open(os.path.join(self.dir, log), "w")
        self.procs.append(subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                           env=self.env, preexec_fn=before_exec))
        out.close()

    def in_odd_node(self, *cmd):
        """Runs a command in the odd node's mount namespace (its slurmd's):
        a mount made there is that node's alone."""
        pid = self.procs[1 + NODES.index(ODD_NODE)].pid
        return subprocess.run(["nsenter", "-t", str(pid), "-m"] + list(cmd), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, universal_newlines=True)

    def run(self, *cmd):
        return subprocess.run(list(cmd), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=self.env,
                              universal_newlines=True)

    def idle_nodes(self):
        for p in self.procs:
            if p.poll() is not None:
                raise AssertionError("%s ended (%d); logs in %s" % (p.args[0], p.returncode, self.dir))
        r = self.run("sinfo", "-h", "-N", "-o", "%N %t")
        return sum(1 for line in r.stdout.splitlines() if line.split()[-1:] == ["idle"])

    def queue(self):
        """Task id -> (state, node) of every job in the queue."""
        r = self.run("squeue", "-h", "-r", "-o", "%i %T %N")
        out = {}
        for line in r.stdout.splitlines():
            parts = line.split()
            if len(parts) >= 2:
                out[parts[0]] = (parts[1], parts[2] if len(parts) > 2 else "")
        return out

    def stop(self):
        # Jobs first, so that no step outlives its slurmd.
        if self.procs and all(p.poll() is None for p in self.procs):
            self.run("scancel", "--user=root")
            try:
                wait_until("an empty queue", lambda: not self.queue(), limit=30)
            except AssertionError:
                pass
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
        for p in reversed(self.procs):
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self.procs = []
        if os.environ.get("ZORV_KEEP_CLUSTER"):
            print("cluster folder kept: %s" % self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
