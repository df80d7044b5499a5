import com.velbrook.zorv.TextStreamListener;

/** The shape BindingCheck compiles against; the class file that runs is flagless/FlaglessText.java. */
public class FlaglessText implements TextStreamListener {
    public void textLine(String text) {}
    public void textNewLine() {}
    public int getTextFlags() { return 0; }
    public String getTextLine(String prompt) { return null; }
}
