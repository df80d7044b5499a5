// A compiled-once, evaluated-often expression of two inputs, as the object
// sources (the function plot) ask for values. The script library provides
// the implementation over its evaluator; the layers that ask for values see
// only this interface.
#pragma once

class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // The value at inputs x and y; false when the expression fails.
    virtual bool evaluate(double x, double y, double& out) = 0;
};
