-- The re-delivery of an occurrence report: its loading list, who and when.
ALTER TABLE KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS ADD (
  ID_BOLETIM_OCORRENCIA_DEV     NUMBER,
  SEQUENCIAL_ROMANEIO_REENTREGA NUMBER,
  USUARIO                       VARCHAR2(30),
  DATA                          DATE
);
