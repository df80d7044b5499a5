/**
 * A text listener as an older or hand-made class may look: three of the four
 * methods, and not declared a TextStreamListener. Compiled after BindingCheck
 * over the class file of the same name, so that createTextListener hands the
 * binding an object whose class lacks getTextFlags. Any call to it would mark
 * the check as failed.
 */
public class FlaglessText {
    public void textLine(String text) { BindingCheck.check(false, "flagless text listener called"); }
    public void textNewLine() { BindingCheck.check(false, "flagless text listener called"); }
    public String getTextLine(String prompt) { return null; }
}
