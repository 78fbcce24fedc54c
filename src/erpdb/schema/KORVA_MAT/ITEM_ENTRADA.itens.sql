-- What the inbound detail's items tab lists and checks of an item: its
-- warehouse, use, unit value, boxes, CIAP data, the supplier's book
-- observation, the consignment note it returns and the DIFAL rates.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  CODIGO_ALMOXARIFADO            NUMBER,
  UTILIZACAO                     VARCHAR2(1),
  VALOR_UNITARIO_ITEM            NUMBER,
  QUANTIDADE_CAIXA               NUMBER,
  GERAR_CIAP_BEM                 NUMBER(1),
  VALOR_BASE_CIAP_BEM            NUMBER,
  VALOR_ORIGINAL_CIAP_BEM        NUMBER,
  IMPRIME_OBS_LIVROS             NUMBER(1),
  IMPRIME_OBS_CST_ICMS_NOTA      VARCHAR2(3),
  IMPRIME_OBS_ALIQUOTA_ICMS      NUMBER,
  IMPRIME_OBS_ALIQUOTA_REDUCAO   NUMBER,
  IMPRIME_OBS_BASE_CALCULO_ICMS  NUMBER,
  IMPRIME_OBS_VALOR_ICMS         NUMBER,
  SEQUENCIAL_NOTA_SAIDA          NUMBER,
  DIFERENCIAL_ALIQUOTA           NUMBER,
  ALIQUOTA_ICMS_INTERNO          NUMBER,
  OPERACAO_ST_DIEF               NUMBER,
  PERCENTUAL_DESCONTO_ITEM       NUMBER,
  CREDITA_ICMS                   NUMBER(1),
  CREDITA_IPI                    NUMBER(1),
  CREDITA_PIS                    NUMBER(1),
  CREDITA_COFINS                 NUMBER(1),
  APLICACAO_DIRETA               NUMBER(1)
);
