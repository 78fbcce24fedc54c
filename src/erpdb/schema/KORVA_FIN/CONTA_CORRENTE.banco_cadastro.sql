-- The account at a correspondent bank through which this account's slips
-- are issued (null when none).
ALTER TABLE KORVA_FIN.CONTA_CORRENTE ADD (
  SEQ_CONTA_CORRESPONDENTE  NUMBER
);
