-- Database users whose trip expenses are deducted from the driver's
-- commission by account, per company.
CREATE TABLE KORVA_VEN.USUARIO_DEDUCAO_AUTOMATICA (
  CODIGO_EMPRESA  NUMBER NOT NULL,
  USUARIO         VARCHAR2(30) NOT NULL,
  PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);
