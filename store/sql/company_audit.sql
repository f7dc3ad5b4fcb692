-- Who changed the books, from where and when: one row per registration, modification,
-- adjusting entry, deletion, renumbering pass or transfer, written in the change's own transaction.
CREATE TABLE IF NOT EXISTS `audittrail` (
  `sn` bigint NOT NULL AUTO_INCREMENT,
  `opname` varchar(30) DEFAULT NULL,
  `workstation` varchar(64) DEFAULT NULL,
  `action` varchar(12) NOT NULL,
  `entityno` int(11) DEFAULT NULL,
  `mon` varchar(2) DEFAULT NULL,
  `yr` varchar(4) DEFAULT NULL,
  `xtime` datetime NOT NULL,
  `detail` varchar(100) DEFAULT NULL,
  PRIMARY KEY (`sn`),
  KEY `ix_audittrail_xtime` (`xtime`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
-- Sign-ins and failures are counted per operator.
CREATE INDEX IF NOT EXISTS `ix_audittrail_opname` ON `audittrail` (`opname`, `action`);
