-- The box a production lot was packed in and the inspection service (SIF)
-- of its plant.
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  NUMERO_CAIXA        VARCHAR2(20),
  CODIGO_SIF          NUMBER,
  ID_ITEM_TABELA_PCP  NUMBER
);
