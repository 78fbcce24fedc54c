-- "S" marks an account in use.
ALTER TABLE KORVA_FIN.CONTA_CORRENTE ADD (
  ATIVA  VARCHAR2(1)
);
