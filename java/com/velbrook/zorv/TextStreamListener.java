package com.velbrook.zorv;

/**
 * One text stream of an engine instance. The engine calls these methods on
 * the thread that writes or reads, which may be one of its render threads,
 * so an implementation must accept calls from several threads. An exception
 * thrown here is printed and the call counts as answering nothing.
 */
public interface TextStreamListener {
    /** A piece of the current line. */
    void textLine(String text);

    /** The current line ends. */
    void textNewLine();

    /** Bit 0: an interrupt was requested; bit 1: the stream takes UTF-8. */
    int getTextFlags();

    /** The next input line, or null at the end of input. */
    String getTextLine(String prompt);
}
