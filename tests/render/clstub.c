/* A stand-in OpenCL library for the loader's tests: every entry point the
 * loader looks up answers CL_INVALID_VALUE; built once complete and once
 * without clGetExtensionFunctionAddress. */
#define F(name) \
    __attribute__((visibility("default"))) int name(void); \
    int name(void) { return -30; }
/* Each F(...) expands to a prototype and a full function definition, so the entries need no
   semicolons and a name listed twice fails to compile. Default visibility keeps the symbols
   exported even when the library is built with hidden visibility. The bodies take no parameters
   and only return -30: output arguments and error-code pointers stay unwritten, and the calls that
   create objects in OpenCL give back this same int, not a usable handle. Names listed here are in
   both builds; only one placed inside the #ifndef below drops out when ZORV_STUB_INCOMPLETE is
   defined. */
F(clGetPlatformIDs) F(clGetPlatformInfo) F(clGetDeviceIDs) F(clGetDeviceInfo) F(clCreateContext)
F(clCreateContextFromType) F(clRetainContext) F(clReleaseContext) F(clGetContextInfo) F(clCreateCommandQueue)
F(clRetainCommandQueue) F(clReleaseCommandQueue) F(clGetCommandQueueInfo) F(clSetCommandQueueProperty)
F(clCreateBuffer) F(clCreateImage2D) F(clCreateImage3D) F(clRetainMemObject) F(clReleaseMemObject)
F(clGetSupportedImageFormats) F(clGetMemObjectInfo) F(clGetImageInfo) F(clCreateSampler) F(clRetainSampler)
F(clReleaseSampler) F(clGetSamplerInfo) F(clCreateProgramWithSource) F(clCreateProgramWithBinary)
F(clRetainProgram) F(clReleaseProgram) F(clBuildProgram) F(clUnloadCompiler) F(clGetProgramInfo)
F(clGetProgramBuildInfo) F(clCreateKernel) F(clCreateKernelsInProgram) F(clRetainKernel) F(clReleaseKernel)
F(clSetKernelArg) F(clGetKernelInfo) F(clGetKernelWorkGroupInfo) F(clWaitForEvents) F(clGetEventInfo)
F(clRetainEvent) F(clReleaseEvent) F(clGetEventProfilingInfo) F(clFlush) F(clFinish) F(clEnqueueReadBuffer)
F(clEnqueueWriteBuffer) F(clEnqueueCopyBuffer) F(clEnqueueReadImage) F(clEnqueueWriteImage)
F(clEnqueueCopyImage) F(clEnqueueCopyImageToBuffer) F(clEnqueueCopyBufferToImage) F(clEnqueueMapBuffer)
F(clEnqueueMapImage) F(clEnqueueUnmapMemObject) F(clEnqueueNDRangeKernel) F(clEnqueueTask)
F(clEnqueueNativeKernel) F(clEnqueueMarker) F(clEnqueueWaitForEvents) F(clEnqueueBarrier)
#ifndef ZORV_STUB_INCOMPLETE
F(clGetExtensionFunctionAddress)
#endif
