; Tagged lines: ';;' and ';@' comment out code that is put back before compiling.

;;Debug "This line is uncommented before compiling"
;@MessageRequester("Tags", "Tags were removed before compiling.")

text$ = "a ;; inside a string is not a tag"
Debug text$ ;; a trailing tag after code
MessageRequester("Tags", "Done.")
End
