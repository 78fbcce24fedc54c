-- Switches of the loading-list detail: weights, certificates, fiscal seal,
-- freight ICMS withholding and lot numbers.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  IMPORTA_PESOS_PEDIDO           NUMBER(1),
  UTILIZA_CONTROLE_CSN           NUMBER(1),
  UTILIZA_SELO_FISCAL            NUMBER(1),
  RETENCAO_ICMS_FRETE            NUMBER(1),
  RETENCAO_ICMS_FRETE_ALIQUOTA   NUMBER(7,2),
  RETENCAO_ICMS_FRETE_CFOP       NUMBER,
  INF_NUMERO_LOTE_PRODUTO        NUMBER(1),
  VALIDAR_FRETE_PREV_REALIZADO   NUMBER(1)
);
