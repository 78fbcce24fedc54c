-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIS.TIPO_IMPOSTO ADD (
  ENTRADA                        NUMBER(1),
  PERMITIR_ALIQUOTAS_DIVERSAS    NUMBER(1),
  PERMITIR_TODAS_CATEGORIAS      NUMBER(1),
  REINF_ALIQUOTA_15_ANOS         NUMBER(7,4),
  REINF_ALIQUOTA_20_ANOS         NUMBER(7,4),
  REINF_ALIQUOTA_25_ANOS         NUMBER(7,4),
  REINF_ALIQUOTA_CPRB            NUMBER(7,4),
  REINF_ALIQUOTA_PRINCIPAL       NUMBER(7,4),
  REINF_RETENCAO_PREVIDENCIARIA  NUMBER(1)
);
