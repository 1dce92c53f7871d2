package org.drizzle.bridgetest;

import java.util.List;

/** Members of every kind the bridge converts, with overloads that a wrong choice would show. */
public class Sample {
    public static int created = 0;
    public static String motto = "hello";
    public static final long BIG = 1L << 40;

    public int count;
    public String label = "";
    public boolean flag;

    public Sample() {
        ++created;
    }

    public Sample(String label, int count) {
        this();
        this.label = label;
        this.count = count;
    }

    public String describe(Object value) {
        return "Object " + value;
    }

    public String describe(CharSequence value) {
        return "CharSequence " + value;
    }

    public String describe(String value) {
        return "String " + value;
    }

    public String describe(int value) {
        return "int " + value;
    }

    public String describe(long value) {
        return "long " + value;
    }

    public String describe(boolean value) {
        return "boolean " + value;
    }

    public String describe(double value) {
        return "double " + value;
    }

    public String describe(List<?> value) {
        return "List " + value;
    }

    public String describe(String[] value) {
        return "String[] " + String.join("|", value);
    }

    public String describe(int[] value) {
        int sum = 0;
        for (int v : value) sum += v;
        return "int[] " + value.length + " sum " + sum;
    }

    public String describe(String a, Object b) {
        return "String,Object " + a + " " + b;
    }

    public int add(int a, int b) {
        return a + b;
    }

    public float half(float value) {
        return value / 2;
    }

    public void fail(String message) {
        throw new IllegalStateException(message);
    }

    public String nothing() {
        return null;
    }

    public static String[] split(String text) {
        return text.split(",");
    }

    public static int[] squares(int count) {
        int[] result = new int[count];
        for (int i = 0; i < count; ++i) result[i] = i * i;
        return result;
    }

    public static Sample make(String label) {
        return new Sample(label, label.length());
    }

    public static int codeUnits(String text) {
        return text.length();
    }

    public static String echo(String text) {
        return text;
    }

    public static void failStatic() throws Exception {
        throw new Exception();
    }
}
