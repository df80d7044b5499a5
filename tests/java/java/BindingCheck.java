import com.velbrook.jni.ThreadSpawner;
import com.velbrook.zorv.Library;
import com.velbrook.zorv.TextStreamListener;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Deque;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A Java program against the binding: java BindingCheck scenario clientLibrary binDir.
 * Prints "ok: ..." per check and "FAIL: ..." for a failed one; exits 1 when
 * a check failed. The engine's own console output goes to standard output
 * too, where the test that runs this program looks for it.
 */
public class BindingCheck {
    static int failures = 0;

    static void check(boolean good, String what) {
        System.out.println((good ? "ok: " : "FAIL: ") + what);
        if (!good) failures++;
    }

    static void expect(Object want, Object got, String what) {
        boolean good = want == null ? got == null : want.equals(got);
        check(good, what + (good ? "" : " (wanted " + want + ", got " + got + ")"));
    }

    /** Records a text stream's events: "T:text" per piece, "N" per line end. */
    public static class Recorder implements TextStreamListener {
        final List<String> events = Collections.synchronizedList(new ArrayList<>());
        final Deque<String> input = new ArrayDeque<>();
        final List<String> prompts = Collections.synchronizedList(new ArrayList<>());

        public void textLine(String text) { events.add("T:" + text); }
        public void textNewLine() { events.add("N"); }
        public int getTextFlags() { return 0; }
        public synchronized String getTextLine(String prompt) {
            prompts.add(prompt);
            return input.poll();
        }

        /** The text received so far, lines joined with "\n". */
        String text() {
            StringBuilder b = new StringBuilder();
            synchronized (events) {
                for (String e : events) b.append(e.equals("N") ? "\n" : e.substring(2));
            }
            return b.toString();
        }

        void clear() { events.clear(); }
    }

    /** Hands out one recorder for every stream the engine opens. */
    public static class Listener {
        final List<Recorder> streams = Collections.synchronizedList(new ArrayList<>());
        final Deque<String> input = new ArrayDeque<>();
        /** The thread that opened the last stream. */
        volatile Thread opener;

        public TextStreamListener createTextListener() {
            opener = Thread.currentThread();
            Recorder r = new Recorder();
            synchronized (input) { r.input.addAll(input); }
            streams.add(r);
            return r;
        }

        String text() {
            StringBuilder b = new StringBuilder();
            synchronized (streams) { for (Recorder r : streams) b.append(r.text()); }
            return b.toString();
        }

        void clear() { synchronized (streams) { for (Recorder r : streams) r.clear(); } }
    }

    public static class NullListener {
        public TextStreamListener createTextListener() { return null; }
    }

    /** Its text class is replaced at build time by one that lacks getTextFlags. */
    public static class FlaglessListener {
        public TextStreamListener createTextListener() { return new FlaglessText(); }
    }

    public static class ThrowingText implements TextStreamListener {
        public void textLine(String text) { throw new IllegalStateException("textLine refuses: " + text); }
        public void textNewLine() { throw new IllegalStateException("textNewLine refuses"); }
        public int getTextFlags() { throw new IllegalStateException("getTextFlags refuses"); }
        public String getTextLine(String prompt) { throw new IllegalStateException("getTextLine refuses"); }
    }

    public static class ThrowingListener {
        public TextStreamListener createTextListener() { return new ThrowingText(); }
    }

    public static class RefusingListener {
        public TextStreamListener createTextListener() {
            throw new IllegalStateException("createTextListener refuses");
        }
    }

    static boolean engineMapped() throws Exception {
        for (String line : Files.readAllLines(Paths.get("/proc/self/maps"), StandardCharsets.ISO_8859_1))
            if (line.endsWith("/zorv3_64.so") || line.endsWith("/zorv3_32.so")) return true;
        return false;
    }

    static String mappedEngine() throws Exception {
        for (String line : Files.readAllLines(Paths.get("/proc/self/maps"), StandardCharsets.ISO_8859_1))
            if (line.endsWith("/zorv3_64.so") || line.endsWith("/zorv3_32.so"))
                return line.substring(line.indexOf('/'));
        return null;
    }

    // -----------------------------------------------------------------------

    static void handles(String dir) {
        check(Library.ZorvLibraryLoad(dir), "ZorvLibraryLoad answers true");
        int a = Library.ZorvLibraryCreateInstance();
        int b = Library.ZorvLibraryCreateInstance();
        int c = Library.ZorvLibraryCreateInstance();
        expect("1 2 3", a + " " + b + " " + c, "first handles");
        Library.ZorvLibraryReleaseInstance(2);
        expect(2, Library.ZorvLibraryCreateInstance(), "a released handle is reused");
        for (int want = 4; want <= 40; want++) {
            int h = Library.ZorvLibraryCreateInstance();
            if (h != want) { expect(want, h, "handles count up through the doublings"); break; }
        }
        Library.ZorvLibraryReleaseInstance(5);
        expect(41, Library.ZorvLibraryCreateInstance(), "with 1 to 40 taken and 5 released the next is 41");
        // Bad handles: nothing happens, every held instance still parses.
        for (int bad : new int[] {0, 999, -1, Integer.MIN_VALUE, Integer.MAX_VALUE, 5}) {
            Library.ZorvLibraryReleaseInstance(bad);
            expect(0, Library.ZorvInstanceParse(bad, "foo;", null), "parse on handle " + bad + " answers 0");
        }
        expect(1, Library.ZorvInstanceParse(41, "foo;", null), "a held handle still reaches its instance");
        // Releasing twice: the second release finds no instance.
        Library.ZorvLibraryReleaseInstance(41);
        Library.ZorvLibraryReleaseInstance(41);
        expect(0, Library.ZorvInstanceParse(41, "foo;", null), "a released handle reaches nothing");
        expect(1, Library.ZorvInstanceParse(40, "foo;", null), "its neighbour is untouched");
        expect(41, Library.ZorvLibraryCreateInstance(), "the released handle comes back");
        for (int h = 1; h <= 41; h++) Library.ZorvLibraryReleaseInstance(h);
        // The search starts at the last handle taken.
        expect(41, Library.ZorvLibraryCreateInstance(), "after releasing all a create works again");
        Library.ZorvLibraryReleaseInstance(41);
    }

    static void text(String dir) {
        check(Library.ZorvLibraryLoad(dir), "ZorvLibraryLoad answers true");
        Listener l = new Listener();
        int h = Library.ZorvLibraryCreateInstanceWithListener(l);
        check(h > 0, "instance with a listener");
        expect(0, Library.ZorvInstanceParse(h, "echo 'hi';", null), "echo 'hi'; answers 0");
        List<String> events = new ArrayList<>();
        synchronized (l.streams) { for (Recorder r : l.streams) events.addAll(r.events); }
        expect("[T:hi, N]", events.toString(), "hi then a new line reach the listener");
        l.clear();
        expect(1, Library.ZorvInstanceParse(h, "foo;", "check.zs"), "foo; answers 1");
        String report = l.text();
        check(report.contains("foo") && report.endsWith("\n"), "the error report reaches the listener: " + report);
        l.clear();
        expect(0, Library.ZorvInstanceParse(h, "echo size('\uD83D\uDE00');", null), "size of a character above U+FFFF");
        expect("4\n", l.text(), "it is four UTF-8 bytes");
        l.clear();
        Library.ZorvInstanceParse(h, "echo md5('\uD83D\uDE00');", null);
        expect("2a02eac39d716a70ecf37579185927b6\n", l.text(), "md5 of its UTF-8 bytes");
        l.clear();
        Library.ZorvInstanceParse(h, "echo '\uD83D\uDE00 \u00e9\u4e2d';", null);
        String back = l.text();
        expect("\uD83D\uDE00 \u00e9\u4e2d\n", back, "engine text comes back as UTF-16");
        check(back.codePointAt(0) == 0x1F600 && back.codePointCount(0, 2) == 1, "U+1F600 arrives as one code point");
        l.clear();
        expect(0, Library.ZorvInstanceParse(h, null, null), "a null script is the empty text");
        expect(0, Library.ZorvInstanceParse(h, "echo 'a';", null), "a null source name is none");
        l.clear();
        // The engine reads NUL-terminated text: it sees an unterminated string.
        expect(1, Library.ZorvInstanceParse(h, "echo 'x\u0000y';", null), "text ends at U+0000");
        check(!l.text().contains("y"), "nothing after U+0000 reaches the engine");
        expect(0, Library.ZorvLibraryCreateInstanceWithListener(null), "a null listener gives no instance");
        Library.ZorvLibraryReleaseInstance(h);
    }

    static void interactive(String dir) {
        check(Library.ZorvLibraryLoad(dir), "ZorvLibraryLoad answers true");
        Listener l = new Listener();
        StringBuilder word = new StringBuilder();
        String line = "echo '';";
        while (word.length() + line.length() < 2000) word.append((char) ('a' + word.length() % 26));
        String longLine = "echo '" + word + "';";
        expect(2000, longLine.getBytes(StandardCharsets.UTF_8).length, "the input line is 2000 bytes");
        l.input.add(longLine);
        l.input.add("echo 'second';");
        int h = Library.ZorvLibraryCreateInstanceWithListener(l);
        int result = Library.ZorvInstanceParse(h, "interactive;", null);
        expect(0, result, "interactive; ends when getTextLine answers null");
        String out = l.text();
        check(out.contains(word + "\n"), "the 2000-byte line ran whole");
        check(out.contains("second\n"), "the line after it ran");
        Library.ZorvLibraryReleaseInstance(h);
    }

    static void fallback(String dir, Object listener, String what) throws Exception {
        check(Library.ZorvLibraryLoad(dir), "ZorvLibraryLoad answers true");
        int h = Library.ZorvLibraryCreateInstanceWithListener(listener);
        check(h > 0, "instance with " + what);
        System.out.flush();
        expect(0, Library.ZorvInstanceParse(h, "echo 'console: " + what + "';", null), "echo answers 0");
        Library.ZorvLibraryReleaseInstance(h);
    }

    static void exceptions(String dir) {
        check(Library.ZorvLibraryLoad(dir), "ZorvLibraryLoad answers true");
        int h = Library.ZorvLibraryCreateInstanceWithListener(new ThrowingListener());
        check(h > 0, "instance whose text methods throw");
        expect(0, Library.ZorvInstanceParse(h, "echo 'thrown away';", null), "echo still answers 0");
        expect(0, Library.ZorvInstanceParse(h, "interactive;", null), "a throwing getTextLine ends the input");
        expect(1, Library.ZorvInstanceParse(h, "foo;", null), "the instance goes on");
        int r = Library.ZorvLibraryCreateInstanceWithListener(new RefusingListener());
        check(r > 0, "instance whose createTextListener throws");
        expect(0, Library.ZorvInstanceParse(r, "echo 'console: refused';", null), "its text goes to the console");
        Library.ZorvLibraryReleaseInstance(r);
        Library.ZorvLibraryReleaseInstance(h);
        Listener l = new Listener();
        h = Library.ZorvLibraryCreateInstanceWithListener(l);
        Library.ZorvInstanceParse(h, "echo 'after';", null);
        expect("after\n", l.text(), "a later instance works");
        Library.ZorvLibraryReleaseInstance(h);
    }

    static void unload(String dir) throws Exception {
        check(!engineMapped(), "no engine before the first instance");
        check(Library.ZorvLibraryLoad(dir), "ZorvLibraryLoad answers true");
        String first = mappedEngine();
        check(first != null && first.startsWith(dir), "the engine comes from " + dir + ": " + first);
        int a = Library.ZorvLibraryCreateInstance();
        int b = Library.ZorvLibraryCreateInstance();
        Library.ZorvLibraryReleaseInstance(a);
        check(engineMapped(), "the engine stays while an instance is left");
        Library.ZorvLibraryReleaseInstance(b);
        check(!engineMapped(), "the last release unloads the engine");
        int c = Library.ZorvLibraryCreateInstance();
        check(c > 0, "a later create works");
        String again = mappedEngine();
        check(again != null && again.startsWith(dir), "it maps the engine again from " + dir + ": " + again);
        expect(1, Library.ZorvInstanceParse(c, "foo;", null), "the new instance parses");
        Library.ZorvLibraryReleaseInstance(c);
        check(!engineMapped(), "and unloads it again");
        // A null directory is the client library's own folder, which holds the engine.
        check(Library.ZorvLibraryLoad(null), "ZorvLibraryLoad(null) finds the engine beside the client library");
        c = Library.ZorvLibraryCreateInstance();
        expect(1, Library.ZorvInstanceParse(c, "foo;", null), "and its instance parses");
        Library.ZorvLibraryReleaseInstance(c);
        check(!Library.ZorvLibraryLoad("/nonexistent/"), "ZorvLibraryLoad of a folder without the engine answers false");
        expect(0, Library.ZorvLibraryCreateInstance(), "then no instance can be made");
    }

    static void threads(String dir) throws Exception {
        check(Library.ZorvLibraryLoad(dir), "ZorvLibraryLoad answers true");
        Listener keep = new Listener();
        int kept = Library.ZorvLibraryCreateInstanceWithListener(keep);
        Set<Integer> held = ConcurrentHashMap.newKeySet();
        held.add(kept);
        List<String> problems = Collections.synchronizedList(new ArrayList<>());
        Thread[] workers = new Thread[4];
        for (int t = 0; t < workers.length; t++) {
            final int id = t;
            workers[t] = new Thread(() -> {
                for (int i = 0; i < 50; i++) {
                    Listener l = new Listener();
                    int h = Library.ZorvLibraryCreateInstanceWithListener(l);
                    if (h <= 0) { problems.add("no instance"); continue; }
                    if (!held.add(h)) problems.add("handle " + h + " given out twice");
                    int r = Library.ZorvInstanceParse(h, "echo 'w" + id + "-" + i + "';", null);
                    if (r != 0 || !l.text().equals("w" + id + "-" + i + "\n"))
                        problems.add("parse " + r + " text " + l.text());
                    held.remove(h);
                    Library.ZorvLibraryReleaseInstance(h);
                }
            });
            workers[t].start();
        }
        for (Thread w : workers) w.join(120000);
        for (Thread w : workers) check(!w.isAlive(), "worker finished");
        expect("[]", problems.toString(), "four threads create, parse and release 50 instances each");
        expect(0, Library.ZorvInstanceParse(kept, "echo 'kept';", null), "the kept instance still parses");
        expect("kept\n", keep.text(), "and still reaches its listener");
        Library.ZorvLibraryReleaseInstance(kept);
    }

    static void spawner() {
        expect(0L, ThreadSpawner.threadFunction(0, 0), "threadFunction of 0 answers 0");
        expect(0L, ThreadSpawner.threadFunction(0x12345678L, 7), "threadFunction of an unknown address answers 0");
        expect(0L, ThreadSpawner.threadFunction(-1L, 7), "threadFunction of -1 answers 0");
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: BindingCheck scenario clientLibrary binDir/");
            System.exit(2);
        }
        Library.loadClientLibrary(args[1]);
        String dir = args[2];
        switch (args[0]) {
        case "handles": handles(dir); break;
        case "text": text(dir); break;
        case "interactive": interactive(dir); break;
        case "nulltext": fallback(dir, new NullListener(), "null text listener"); break;
        case "flagless": fallback(dir, new FlaglessListener(), "flagless text listener"); break;
        case "exceptions": exceptions(dir); break;
        case "unload": unload(dir); break;
        case "threads": threads(dir); break;
        case "spawner": spawner(); break;
        default:
            System.err.println("unknown scenario " + args[0]);
            System.exit(2);
        }
        System.out.println(failures == 0 ? "all checks passed" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
