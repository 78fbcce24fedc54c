-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_PEC.FRETE_CTRC ADD (
  ID_ENTIDADE_REMETENTE  NUMBER,
  PESO_FRETE             NUMBER(15,3),
  PLACA                  VARCHAR2(10),
  QUEMPAGA               NUMBER(1),
  SITUACAO_CTE           VARCHAR2(1),
  VALOR_TOTAL            NUMBER(15,2),
  ALTERADO               NUMBER(1) DEFAULT 0,
  LIBERADO               NUMBER(1) DEFAULT 0
);
