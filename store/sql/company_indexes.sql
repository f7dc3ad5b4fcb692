-- Secondary indexes for the ledger look-ups; adding them never touches the rows.
CREATE INDEX IF NOT EXISTS `ix_details_accno` ON `details` (`accno`);
CREATE INDEX IF NOT EXISTS `ix_details_period` ON `details` (`yr`, `mon`, `entityno`);
CREATE INDEX IF NOT EXISTS `ix_details_xdate` ON `details` (`xdate`);
CREATE INDEX IF NOT EXISTS `ix_entitydesc_entry` ON `entitydesc` (`EntityYear`, `entityno`);
-- Covering indexes for the trial balances and the final statements: their sums by account
-- read these alone, in account order, without touching the rows.
CREATE INDEX IF NOT EXISTS `ix_details_sums` ON `details` (`accno`, `xdate`, `madeen`, `daeen`);
CREATE INDEX IF NOT EXISTS `ix_details_period_sums` ON `details` (`yr`, `mon`, `accno`, `xdate`, `madeen`, `daeen`);
