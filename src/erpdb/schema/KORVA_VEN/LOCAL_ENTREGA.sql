-- Delivery places of customers' orders.
CREATE TABLE KORVA_VEN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE            NUMBER,
  ENDERECO                  VARCHAR2(200),
  NUMERO                    VARCHAR2(20),
  CIDADE                    VARCHAR2(100),
  UF                        VARCHAR2(2)
);
