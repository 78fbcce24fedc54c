-- The agency of a current account.
ALTER TABLE KORVA_FIN.CONTA_CORRENTE ADD (
  ID_AGENCIA  NUMBER
);
