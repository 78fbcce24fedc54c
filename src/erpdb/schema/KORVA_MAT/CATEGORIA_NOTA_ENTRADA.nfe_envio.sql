-- Whether an inbound category moves stock ("S"/"N") and the movement type
-- that reverses it (an outbound movement) when its NF-e is cancelled.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  ATUALIZA_ESTOQUE_ENTRADA        VARCHAR2(1),
  TIPO_MOVIMENTACAO_CANCELAMENTO  NUMBER
);
