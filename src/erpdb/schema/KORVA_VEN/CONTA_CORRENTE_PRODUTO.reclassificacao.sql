-- A stock movement's direction, quantities, type and the deboning weighing
-- it came from.
ALTER TABLE KORVA_VEN.CONTA_CORRENTE_PRODUTO ADD (
  OPERACAO              VARCHAR2(1),
  QUANTIDADE            NUMBER(15,3),
  QUANTIDADE2           NUMBER(15,3),
  ID_TIPO_MOVIMENTACAO  NUMBER,
  ID_PESAGEM_DESOSSA    NUMBER
);
