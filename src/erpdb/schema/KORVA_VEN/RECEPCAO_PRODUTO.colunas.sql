-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.RECEPCAO_PRODUTO ADD (
  DATA_FIM_PROCESSO     DATE,
  ID_ENTIDADE           NUMBER,
  NUMERO_NOTA_ENTRADA   NUMBER,
  SERIE                 VARCHAR2(3),
  USUARIO_FIM_PROCESSO  VARCHAR2(30)
);
