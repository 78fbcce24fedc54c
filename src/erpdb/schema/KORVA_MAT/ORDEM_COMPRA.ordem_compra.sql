-- An order's state (sent, approved 'S', closed by hand), its account, the
-- expected delivery, the index its values are written in and the purchase
-- process it came from.
ALTER TABLE KORVA_MAT.ORDEM_COMPRA ADD (
  ENVIADA                 NUMBER(1),
  APROVADO                VARCHAR2(1),
  DATA_BAIXA              DATE,
  CODIGO_EMPENHO          NUMBER,
  PREVISAO_ENTREGA        DATE,
  CODIGO_INDICE           NUMBER,
  ANO_PROCESSO_COMPRA     NUMBER,
  NUMERO_PROCESSO_COMPRA  NUMBER
);
