-- Accounts that take fleet costs (1).
ALTER TABLE KORVA_FIS.CONTA_CONTABIL ADD (
  CUSTO_FROTA  NUMBER(1)
);
