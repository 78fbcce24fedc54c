-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.TITULO_PAGAR ADD (
  CODIGO_FORNECEDOR        NUMBER,
  DATA_BAIXA               DATE,
  ID_CONTRATO              NUMBER,
  ORIGEM                   VARCHAR2(1),
  SEQUENCIAL_NOTA_ENTRADA  NUMBER,
  SITUACAO_APROVACAO       VARCHAR2(1)
);
