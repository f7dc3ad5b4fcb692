-- Secondary indexes for the ledger look-ups; adding them never touches the rows.
CREATE INDEX IF NOT EXISTS `ix_details_period` ON `details` (`yr`, `mon`, `entityno`);
-- An entry number's rows in its year, for the companies numbering by year.
CREATE INDEX IF NOT EXISTS `ix_details_year_number` ON `details` (`yr`, `entityno`);
-- Lines of a few days in date order with their sums: the months a kept total does not cover.
CREATE INDEX IF NOT EXISTS `ix_details_date_sums` ON `details` (`xdate`, `accno`, `madeen`, `daeen`);
-- Served by the one above since it came.
DROP INDEX IF EXISTS `ix_details_xdate` ON `details`;
-- Served by the account-lines index below, which begins with the same column.
DROP INDEX IF EXISTS `ix_details_accno` ON `details`;
CREATE INDEX IF NOT EXISTS `ix_entitydesc_entry` ON `entitydesc` (`EntityYear`, `entityno`);
-- One account's lines in date, entry and line order, so a screenful of them is read from the
-- index in order instead of sorting every line of the account; with what their totals and
-- month groups need.
CREATE INDEX IF NOT EXISTS `ix_details_acc_order` ON `details` (`accno`, `xdate`, `entityno`, `sn`, `mon`, `madeen`, `daeen`);
-- Served by the one above since it came.
DROP INDEX IF EXISTS `ix_details_acc_lines` ON `details`;
-- The final statements' sums by period and account read this alone, without touching the rows;
-- sums by account over a range read the account-lines index above.
CREATE INDEX IF NOT EXISTS `ix_details_period_sums` ON `details` (`yr`, `mon`, `accno`, `xdate`, `madeen`, `daeen`);
