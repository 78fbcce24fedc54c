-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  ARQUIVO_XML                   CLOB,
  ID_CONTA_CORRENTE_AGENTE      NUMBER,
  ID_CONTA_CORRENTE_ENTIDADE    NUMBER,
  REGRA_FINANCEIRA_DEVOLUCAO    VARCHAR2(1),
  SEQUENCIAL_TITULO_PAGAR       NUMBER,
  SITUACAO_ANTERIOR             VARCHAR2(1),
  TIPO_DOCUMENTOS_RELACIONADOS  VARCHAR2(2)
);
