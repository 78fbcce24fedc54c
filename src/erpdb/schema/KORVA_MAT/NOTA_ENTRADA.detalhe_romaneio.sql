-- The supplier of an inbound invoice.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  CODIGO_FORNECEDOR  NUMBER
);
