-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.ORDEM_VENDA ADD (
  CODIGO_MOEDA                   NUMBER,
  NUMERO_REFERENCIA_CLIENTE      VARCHAR2(50),
  NUMERO_REFERENCIA_FRIGORIFICO  VARCHAR2(50)
);
