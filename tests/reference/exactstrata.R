# The exact conditional test of strata of 2 x 2 by R 4.2.2's mantelhaen.test(exact = TRUE):
# its own distribution of S (the C routine d2x2xk that mantelhaen.test calls) and its own
# equations, with the roots solved on the log scale to full precision instead of uniroot's
# default tolerance of 1.2e-4, then mantelhaen.test's values as it prints them. Called by
# exactstrata.py, which reads the lines
#   name|S|p|pLess|pGreater|estimate|lower|upper|default p|default estimate|lower|upper
# and checks them against exact rationals.
args <- commandArgs(trailingOnly = TRUE)
strata <- lapply(strsplit(readLines(args[1]), "\\|"), function(f)
    list(name = f[1], s = matrix(as.numeric(strsplit(f[2], " ")[[1]]), ncol = 4, byrow = TRUE)))

num <- function(v) ifelse(is.infinite(v), ifelse(v > 0, "inf", "-inf"), sprintf("%.17g", v))
for (item in strata) {
    s <- item$s
    x <- array(apply(s, 1, function(r) matrix(r, 2, byrow = TRUE)), dim = c(2, 2, nrow(s)))
    x <- x[, , apply(x, 3, sum) >= 2, drop = FALSE] # as mantelhaen.test requires
    m <- apply(x, c(2L, 3L), sum)[1L, ]; n <- apply(x, c(2L, 3L), sum)[2L, ]
    t <- apply(x, c(1L, 3L), sum)[1L, ]; K <- dim(x)[3]
    S <- sum(x[1L, 1L, ])
    lo <- sum(pmax(0, t - n)); hi <- sum(pmin(m, t)); support <- lo:hi
    dc <- .Call(stats:::C_d2x2xk, K, m, n, t, hi - lo + 1L)
    logdc <- log(dc)
    dn <- function(th) { d <- logdc + th * support; d <- exp(d - max(d)); d / sum(d) }
    root <- function(f) {
        a <- -1; b <- 1
        while (f(a) > 0) a <- 2 * a
        while (f(b) < 0) b <- 2 * b
        uniroot(f, c(a, b), tol = 1e-15, maxiter = 10000)$root
    }
    mle <- if (S == lo) -Inf else if (S == hi) Inf else root(function(th) sum(support * dn(th)) - S)
    lower <- if (S == lo) -Inf else
        root(function(th) log(sum(dn(th)[support >= S])) - log(0.025))
    upper <- if (S == hi) Inf else
        root(function(th) log(0.025) - log(sum(dn(th)[support <= S])))
    p <- sum(dc[dc <= dc[S - lo + 1] * (1 + 1e-7)])
    r <- mantelhaen.test(x, exact = TRUE)
    cat(paste(c(item$name, num(c(S, p, sum(dc[support <= S]), sum(dc[support >= S]),
                                 exp(c(mle, lower, upper)), r$p.value, r$estimate, r$conf.int))),
              collapse = "|"), "\n", sep = "")
}
