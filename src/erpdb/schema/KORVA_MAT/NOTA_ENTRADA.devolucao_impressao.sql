-- The inbound invoice's ledger entry and its internal-use text.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  SEQUENCIAL_LANCAMENTO  NUMBER,
  USO_INTERNO            VARCHAR2(4000)
);
