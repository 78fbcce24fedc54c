-- The inbound note a received CT-e was entered on.
ALTER TABLE KORVA_FIS.CTE ADD (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER
);
