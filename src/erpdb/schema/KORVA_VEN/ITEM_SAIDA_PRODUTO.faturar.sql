-- What billing takes from the order item and its ICMS group, and the
-- ICMS and IPI the taxation gives the item for its NF-e.
ALTER TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO ADD (
  SEQUENCIAL_ITEM_PEDIDO      NUMBER,
  VALOR_UNITARIO_PAUTA        NUMBER(15,4),
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3),
  CODIGO_NATUREZA_OPERACAO    NUMBER,
  ALIQUOTA_ICMS               NUMBER(7,4),
  ALIQUOTA_REDUCAO            NUMBER(7,4),
  SEQUENCIAL_CONTA_CORRENTE   NUMBER,
  PESO_BRUTO                  NUMBER(15,3),
  VALOR_TOTAL                 NUMBER(15,2),
  ALIQUOTA_ICMS_NFE           NUMBER(7,4),
  VALOR_ICMS_NFE              NUMBER(15,2),
  ALIQUOTA_IPI_NFE            NUMBER(7,4),
  BASE_CALCULO_IPI            NUMBER(15,2),
  VALOR_IPI_NFE               NUMBER(15,2)
);
