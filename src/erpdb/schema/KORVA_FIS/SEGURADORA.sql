-- The carriers' cargo insurers and their login at the endorsement web
-- service; BO_ENVIAR_AVERBACAO_PENDENTE lets refused cancellations be sent
-- again within NUMERO_DIA_ENVIO days of the CT-e's issue.
CREATE TABLE KORVA_FIS.SEGURADORA (
  ID_SEGURADORA                 NUMBER NOT NULL PRIMARY KEY,
  UTILIZA_WEB_SERVICE           NUMBER(1),
  CODIGO_ATM                    VARCHAR2(30),
  USUARIO_WEB_SERVICE           VARCHAR2(60),
  SENHA_WEB_SERVICE             VARCHAR2(60),
  BO_ENVIAR_AVERBACAO_PENDENTE  NUMBER(1),
  NUMERO_DIA_ENVIO              NUMBER(4)
);
