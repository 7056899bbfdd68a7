"""A desktop as a blind player has it, brought up for one test: Xvfb with openbox, a private session bus
with GNOME's screen-reader switch on, the accessibility bus, speech-dispatcher, and Orca 43 with fresh
preferences. What Orca says is taken from a tap between Orca and speech-dispatcher, which passes the
SSIP protocol through unchanged and keeps each SPEAK text with its time.
"""
import html
import os
import re
import shutil
import socket
import subprocess
import tempfile
import threading
import time

from checks import Skipped


class SpeechTap:
    """Listens on a socket of its own for Orca and relays every connection to speech-dispatcher."""

    def __init__(self, listen_path, server_path):
        self.server_path = server_path
        self.spoken = []  # (monotonic time, text)
        self.cancels = []  # monotonic times at which Orca stopped the speech in progress
        self.lock = threading.Lock()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(listen_path)
        self.listener.listen(8)
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            for _ in range(100):
                try:
                    server.connect(self.server_path)
                    break
                except OSError:
                    time.sleep(0.05)
            threading.Thread(target=self._pass, args=(server, client, None), daemon=True).start()
            threading.Thread(target=self._pass, args=(client, server, self._note), daemon=True).start()

    def _pass(self, source, sink, note):
        pending = b""
        while True:
            try:
                data = source.recv(65536)
            except OSError:
                data = b""
            if not data:
                try:
                    sink.shutdown(socket.SHUT_WR)
                except OSError:
                    pass
                return
            if note is not None:
                pending = note(pending + data)
            try:
                sink.sendall(data)
            except OSError:
                return

    def _note(self, buffer):
        """Notes the text of each complete SPEAK block and each CANCEL; returns what is not yet complete."""
        while True:
            cancel = buffer.find(b"CANCEL ")
            start = buffer.find(b"SPEAK\r\n")
            if cancel >= 0 and (start < 0 or cancel < start):
                end = buffer.find(b"\r\n", cancel)
                if end < 0:
                    return buffer[cancel:]
                with self.lock:
                    self.cancels.append(time.monotonic())
                buffer = buffer[end + 2:]
                continue
            if start < 0:
                return buffer[-16:]
            end = buffer.find(b"\r\n.\r\n", start)
            if end < 0:
                return buffer[start:]
            text = buffer[start + len(b"SPEAK\r\n"):end].decode("utf-8", "replace")
            # SSIP doubles a leading dot of a line.
            text = "\n".join(line[1:] if line.startswith("..") else line for line in text.split("\r\n"))
            # Orca sends SSML: the words without the marks.
            text = html.unescape(re.sub(r"<[^>]*>", "", text))
            with self.lock:
                self.spoken.append((time.monotonic(), text))
            buffer = buffer[end + 5:]

    def cancelled_between(self, start, end):
        with self.lock:
            return any(start <= t <= end for t in self.cancels)

    def since(self, moment):
        with self.lock:
            return [(t, text) for t, text in self.spoken if t >= moment]

    def close(self):
        self.listener.close()


def wait_for_window_manager(env, seconds=20):
    """Returns once the window manager has announced itself on the root window, and a moment more: a
    window mapped while openbox is still taking over the screen can stay unmapped and unmanaged for good."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        announced = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, text=True,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        if "window id" in announced:
            time.sleep(0.5)
            return
        time.sleep(0.05)
    raise RuntimeError("the window manager never came up")


class OrcaBusy(Skipped):
    """Orca refuses to start beside another Orca of the same user (a developer's own, say)."""


def other_orca_running():
    return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.DEVNULL).returncode == 0


class OrcaDesktop:
    def __init__(self, language, screen_reader_on=True):
        """screen_reader_on: whether the switch is on and Orca runs before anything else starts."""
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="orca-desktop-")
        self.language = language
        self.screen_reader_on = screen_reader_on
        locale = {"hu": "hu_HU.UTF-8", "en": "en_US.UTF-8"}[language]
        runtime = self._dir("run", 0o700)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "QT_", "WAYLAND", "XDG_", "AT_SPI", "SPEECHD"))}
        env.update(LANG=locale, LC_ALL=locale, LANGUAGE=language, HOME=self._dir("home"),
                   XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self._dir("config"), XDG_DATA_HOME=self._dir("data"),
                   XDG_CACHE_HOME=self._dir("cache"), NO_AT_BRIDGE="0", SDL_AUDIODRIVER="dummy")
        self.env = env
        try:
            self._start_desktop()
        except Exception:
            self.close()
            raise

    def _dir(self, name, mode=0o755):
        path = os.path.join(self.folder, name)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        return path

    def _spawn(self, command, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def _start_desktop(self):
        read, write = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp"],
                    pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            self.env["DISPLAY"] = ":" + pipe.readline().strip()
        self._spawn(["openbox", "--sm-disable"])
        wait_for_window_manager(self.env)

        # A session bus that can start only dconf, where the desktop's settings live.
        services = self._dir("services")
        shutil.copy("/usr/share/dbus-1/services/ca.desrt.dconf.service", services)
        config = os.path.join(self.folder, "session.conf")
        with open(config, "w") as out:
            out.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:dir={self.folder}</listen><auth>EXTERNAL</auth>
<servicedir>{services}</servicedir>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
""")
        bus = self._spawn(["dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        # speech-dispatcher with its dummy output: the texts are what matters here, not the sound.
        speechd = self._dir("speechd")
        shutil.copytree("/etc/speech-dispatcher", speechd, dirs_exist_ok=True)
        server_socket = os.path.join(self.folder, "speechd.sock")
        with open(os.path.join(speechd, "speechd.conf"), "a") as conf:
            conf.write(f'\nSocketPath "{server_socket}"\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
        self._spawn(["speech-dispatcher", "-s", "-t", "0", "-C", speechd, "-S", server_socket])
        tap_socket = os.path.join(self.folder, "tap.sock")
        self.tap = SpeechTap(tap_socket, server_socket)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + tap_socket
        self.orca_log = os.path.join(self.folder, "orca.log")
        if self.screen_reader_on:
            self.start_orca()

    def start_orca(self):
        """Turns the screen reader on as the desktop does: GNOME's switch, then Orca."""
        subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true"],
                       env=self.env, check=True, timeout=30)
        if other_orca_running():
            raise OrcaBusy("another Orca of this user is running")
        started = time.monotonic()
        output = open(os.path.join(self.folder, "orca.out"), "w")
        self.orca = self._spawn(["orca", "-u", self._dir("orca-prefs"), "--debug-file", self.orca_log],
                                stdout=output, stderr=subprocess.STDOUT)
        # Orca greets with "Screen reader on." once it listens; a loaded machine may take a while.
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            if self.tap.since(started):
                return
            if self.orca.poll() is not None:
                break
            time.sleep(0.1)
        with open(os.path.join(self.folder, "orca.out")) as said:
            raise RuntimeError("Orca never spoke; it printed: " + said.read()[-2000:])

    def braille_lines(self):
        """Every line Orca put on its braille display so far, as its debug log has them."""
        with open(self.orca_log, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in re.finditer(r"BRAILLE LINE:\s+'(.*)'$", log.read(), re.MULTILINE)]

    def orca_version(self):
        said = subprocess.run(["orca", "--version"], stdout=subprocess.PIPE, text=True, env=self.env).stdout
        return int(re.search(r"(\d+)", said).group(1))

    def stop_orca(self):
        """Ends Orca as a player does, so its debug log is written out whole (it is written in blocks, and a
        killed Orca loses the last). Orca 48 runs its signal handler only once an event reaches its Python
        code, so a Shift press wakes it."""
        self.orca.terminate()
        deadline = time.monotonic() + 10
        while self.orca.poll() is None and time.monotonic() < deadline:
            self.keys("shift")
            try:
                self.orca.wait(0.5)
            except subprocess.TimeoutExpired:
                pass
        if self.orca.poll() is None:
            self.orca.kill()
            self.orca.wait()

    def start(self, program, cwd, extra_env=None):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", **(extra_env or {}))
        env.pop("SPEECHD_ADDRESS", None)
        process = subprocess.Popen([program], cwd=cwd, env=env)
        self.processes.append(process)
        return process

    def keys(self, *keys, delay=60):
        subprocess.run(["xdotool", "key", "--delay", str(delay), *keys], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if hasattr(self, "tap"):
            self.tap.close()
        # A failed run keeps Orca's log in the working directory, as ORCA_LOG_KEEP (a file or a folder) keeps
        # every run's.
        keep = os.environ.get("ORCA_LOG_KEEP") or (os.getcwd() if getattr(self, "keep_log", False) else None)
        if keep and os.path.exists(os.path.join(self.folder, "orca.log")):
            if os.path.isdir(keep):
                keep = os.path.join(keep, "orca-%d.log" % os.getpid())
            shutil.copy(os.path.join(self.folder, "orca.log"), keep)
            print("Orca's log:", os.path.abspath(keep), flush=True)
        shutil.rmtree(self.folder, ignore_errors=True)
