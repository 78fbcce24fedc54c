-- The supplier an outbound return of purchased goods goes to.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  CODIGO_FORNECEDOR  NUMBER
);
