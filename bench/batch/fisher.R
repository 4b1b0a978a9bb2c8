# fisher.test on the sample tables, timed; prints "key cpu-seconds 0" lines and writes each p
# with 17 significant digits.
args <- commandArgs(trailingOnly = TRUE)
run <- function(input, output, rows) {
    counts <- as.matrix(read.csv(input, header = FALSE)[, -1])
    p <- numeric(nrow(counts))
    time <- system.time(for (i in seq_len(nrow(counts))) {
        # The counts are row by row, left first.
        m <- matrix(counts[i, ], nrow = rows, byrow = TRUE)
        p[i] <- fisher.test(m)$p.value
    })
    writeLines(formatC(p, digits = 17, format = "g"), output)
    time[["user.self"]] + time[["sys.self"]]
}
cat("r22", run(args[1], args[3], 2), 0, "\n")
cat("r23", run(args[2], args[4], 3), 0, "\n")
