-- Whether an accounting account may still take entries.
ALTER TABLE KORVA_FIS.CONTA_CONTABIL ADD (
  ATIVA  NUMBER(1)
);
