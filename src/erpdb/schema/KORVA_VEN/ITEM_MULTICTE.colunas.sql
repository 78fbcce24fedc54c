-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ITEM_MULTICTE ADD (
  CTE_LOG_ERROS         VARCHAR2(4000),
  CTE_NUMERO            NUMBER,
  CTE_PDF               CLOB,
  PROTOCOLO_INTEGRACAO  VARCHAR2(50)
);
