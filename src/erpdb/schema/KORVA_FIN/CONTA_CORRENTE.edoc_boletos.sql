-- The account's id at the bank-slip service; an account that has one sends
-- its slips through the service whatever its remittance type.
ALTER TABLE KORVA_FIN.CONTA_CORRENTE ADD (
  ID_CONTA_PLUGBOLETO  VARCHAR2(60)
);
