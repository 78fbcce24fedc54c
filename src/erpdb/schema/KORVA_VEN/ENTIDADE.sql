-- Customers, suppliers and other partners.
CREATE TABLE KORVA_VEN.ENTIDADE (
  ID_ENTIDADE              NUMBER NOT NULL PRIMARY KEY,
  NOME                     VARCHAR2(200),
  ATIVA                    NUMBER(1),
  IGNORAR_CONSULTA_SEFAZ   NUMBER(1)
);
