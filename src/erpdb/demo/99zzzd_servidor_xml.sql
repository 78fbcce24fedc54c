-- The document-manager server's XML store and received-document repository
-- (scripts/peers' fat-manager on 127.0.0.1:18996, group DEMO):
-- company 1 fetches the XML of a received document by its key there (the
-- import dialog "Dados XML" of the inbound workspace's "Importação XML"
-- tab), and company 9960001 also asks the repository about the key of an
-- inbound note (the detail's key consultation). The login's password is no
-- demo data: scripts/peers writes the server's own into XML_SENHA when
-- none is there.
UPDATE KORVA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = '18996', XML_GRUPO = 'DEMO',
  XML_USUARIO = 'faturamento', EDOC_DELIMITADOR = NVL(EDOC_DELIMITADOR, '|')
 WHERE CODIGO_EMPRESA IN (1, 9960001);

-- CORTES NOBRES DISTRIBUIDORA, a packaging supplier whose NF-e 9916001
-- (version 4.00, 99zzzd_nfe400_servidor_xml.xml) and 9916002 (version 3.10,
-- 99zzzd_nfe310_servidor_xml.xml) addressed to company 1 the XML store
-- holds: the first opens the newer mapping screen, the second the older.
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, TIPO_ENTIDADE, CPF_CNPJ, UF)
  VALUES (9916001, 9916001, 'CORTES NOBRES DISTRIBUIDORA', 1, 'J', '11444777000161', 'SP');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO)
  VALUES (9916001, 9916001, 'CORTES NOBRES DISTRIBUIDORA LTDA', '11444777000161', 'SP', 'A');

-- Company 9960001 checks an NF-e's key at the repository as it is typed on a
-- new inbound header: the key of CORTES NOBRES's NF-e 9916003, issued
-- yesterday (the key of yesterday's year and month), is fetched by the
-- repository only at the next synchronisation (scripts/peers places the
-- document in the national distribution).
INSERT INTO KORVA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA, UTILIZA_CONSOLE_DIVERGENCIA,
  CONSULTA_CHAVE_ACESSO_SEFAZ) VALUES (9960001, 1, 0, 1);
