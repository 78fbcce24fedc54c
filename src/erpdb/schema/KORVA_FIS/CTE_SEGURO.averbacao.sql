-- What the endorsement at the insurer writes: the answers of the
-- endorsement and of its cancellation, who did each and when.
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD (
  ORIGEM_AVERBACAO          VARCHAR2(1),
  XML_RETORNO_AVERBACAO     CLOB,
  XML_RETORNO_CANCELAMENTO  CLOB,
  USUARIO_AVERBACAO         VARCHAR2(30),
  USUARIO_CANCELAMENTO      VARCHAR2(30),
  DATA_CANCELAMENTO         DATE
);
